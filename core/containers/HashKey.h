#pragma once
#include <windows.h>

// A key of a CHashTable.
class HashKey {
public:
    virtual ~HashKey() = default;
    // Non-negative.
    virtual int Hash() const = 0;
    virtual bool Equals(const HashKey& other) const = 0;
    // The stored code, or the address of the stored text.
    virtual INT_PTR GetValue() const = 0;
    virtual bool Matches(const HashKey& other) const = 0;
};

// An integer key.
class HashKeyChar : public HashKey {
public:
    explicit HashKeyChar(int code) : code(code) {}
    int Hash() const override;
    bool Equals(const HashKey& other) const override { return Matches(other); }
    INT_PTR GetValue() const override { return code; }
    bool Matches(const HashKey& other) const override;
    int GetCode() const { return code; }

private:
    int code;
};

// A text key; texts that differ only in letter case are equal keys, but the hash does not fold case,
// so such a text is found only when it also hashes alike.
class HashKeyString : public HashKey {
public:
    // text is borrowed and must outlive the key; null stands for the empty text.
    explicit HashKeyString(const wchar_t* text) : text(text ? text : L"") {}
    int Hash() const override;
    bool Equals(const HashKey& other) const override { return Matches(other); }
    INT_PTR GetValue() const override { return reinterpret_cast<INT_PTR>(text); }
    bool Matches(const HashKey& other) const override;
    const wchar_t* GetText() const { return text; }

protected:
    const wchar_t* text;
};

// A text key that owns a copy of its text without trailing blanks.
class HashKeyOwnedString : public HashKeyString {
public:
    explicit HashKeyOwnedString(const wchar_t* text);
    HashKeyOwnedString(const HashKeyOwnedString&) = delete;
    HashKeyOwnedString& operator=(const HashKeyOwnedString&) = delete;
    ~HashKeyOwnedString() override;
};

// A new[] copy of text (null: empty) without its trailing U+0020 characters; the caller owns it.
wchar_t* CopyWithoutTrailingBlanks(const wchar_t* text);
