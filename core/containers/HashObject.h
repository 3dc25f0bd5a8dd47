#pragma once
#include "core/containers/HashKey.h"

// An element of a CHashTable, filed under its own key (every subclass keeps its key as its first
// member).
class HashObject {
public:
    HashObject() = default;
    HashObject(const HashObject&) = delete;
    HashObject& operator=(const HashObject&) = delete;
    virtual ~HashObject() = default;
    virtual const HashKey& GetKey() const = 0;
};

// A name filed under a code.
class HashObjectName : public HashObject {
public:
    // The name is copied without its trailing blanks.
    HashObjectName(const wchar_t* name, int code) : key(code), name(CopyWithoutTrailingBlanks(name)) {}
    ~HashObjectName() override { delete[] name; }
    const HashKey& GetKey() const override { return key; }
    const wchar_t* GetName() const { return name; }
    int GetCode() const { return key.GetCode(); }

private:
    HashKeyChar key;
    wchar_t* name; // owned
};

// A code filed under a name (compared without regard to case).
class HashObjectCode : public HashObject {
public:
    HashObjectCode(const wchar_t* name, int code) : key(name), code(code) {}
    const HashKey& GetKey() const override { return key; }
    const wchar_t* GetName() const { return key.GetText(); }
    int GetCode() const { return code; }

private:
    HashKeyOwnedString key;
    int code;
};

// An ascending list of codes filed under a code.
class HashObjectMap : public HashObject {
public:
    explicit HashObjectMap(int code) : key(code), codes(nullptr), count(0) {}
    ~HashObjectMap() override { delete[] codes; }
    const HashKey& GetKey() const override { return key; }
    int GetCode() const { return key.GetCode(); }
    // Inserts the code before the first stored code that is not below it; duplicates are kept.
    void Add(int code);
    // The i-th code; 0 when i is out of range.
    int GetAt(int i) const { return i >= 0 && i < count ? codes[i] : 0; }
    int GetCount() const { return count; }

private:
    HashKeyChar key;
    int* codes; // owned, count codes
    int count;
};
