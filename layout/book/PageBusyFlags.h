#pragma once

// Set while the current page is being changed or its data reloaded, and while it is being drawn;
// written by the user-interface thread only, so that a paint dispatched by a nested message loop
// (a start pump, a message box) does not draw a page that is half replaced.
extern bool g_PageChangeBusy;
extern bool g_PageDrawBusy;
// The paints skipped because a change was under way.
extern int g_SkippedDrawCount;

// The claim of the page: sets g_PageChangeBusy, then waits for a paint in progress, at most 25
// times 10 ms. When the paint does not end the flag is cleared again and the answer is false: the
// caller gives its change up.
bool BeginModelRebuild();
// Clear the flags; a load that fails leaves through them.
void EndPageChange();
void EndPageDraw();

// Claims the page for its lifetime, released (EndPageChange) when it ends, also by an exception.
class CPageChangeClaim {
public:
    CPageChangeClaim() : claimed(BeginModelRebuild()) {}
    ~CPageChangeClaim() {
        if (claimed)
            EndPageChange();
    }
    CPageChangeClaim(const CPageChangeClaim&) = delete;
    CPageChangeClaim& operator=(const CPageChangeClaim&) = delete;

    bool IsClaimed() const { return claimed; }

private:
    bool claimed;
};
