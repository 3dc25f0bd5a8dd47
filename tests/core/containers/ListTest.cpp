/*
 * Checks that deleting a CListType node destroys the nodes linked behind it, and that DetachNext
 * splits a chain into two that are deleted apart; g_NodesDeleted counts the destructor calls, so
 * each test resets it first.
 */
#include "core/containers/List.h"
#include <gtest/gtest.h>

namespace {

int g_NodesDeleted = 0;

struct Node : CListType<Node> {
    ~Node() override { ++g_NodesDeleted; }
};

// Makes at least one node, even for n below 1.
Node* Chain(int n) {
    Node* head = new Node;
    Node* tail = head;
    for (int i = 1; i < n; ++i) {
        auto* node = new Node;
        tail->SetNext(node);
        tail = node;
    }
    return head;
}

} // namespace

TEST(List, DeletingTheHeadDeletesTheWholeChain) {
    g_NodesDeleted = 0;
    delete Chain(3);
    EXPECT_EQ(g_NodesDeleted, 3);

    // Deep enough to overflow the stack if each node deleted its successor itself.
    g_NodesDeleted = 0;
    delete Chain(1000000);
    EXPECT_EQ(g_NodesDeleted, 1000000);
}

TEST(List, DetachNextHandsTheRestOfTheChainOver) {
    g_NodesDeleted = 0;
    Node* head = Chain(3);
    Node* rest = head->DetachNext();
    delete head;
    EXPECT_EQ(g_NodesDeleted, 1);
    EXPECT_NE(rest->GetNext(), nullptr);
    delete rest;
    EXPECT_EQ(g_NodesDeleted, 3);
}
