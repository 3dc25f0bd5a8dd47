#pragma once
#include "core/text/OwnedString.h"
#include <windows.h>

// One named value of a settings group in the group's registry key, with a flag telling whether it
// changed since it was last saved or loaded.
class CStateValue {
public:
    CStateValue() : name(nullptr), modified(false), keepStored(false) {}
    // Write the value under its name and clear modified; a value without a name is not stored, and
    // one that TryLoad could not read is not written until it is changed.
    virtual void Save(HKEY key) = 0;
    // Read the value and clear modified; failures throw CExcept (Registry.h).
    virtual void Load(HKEY key) = 0;
    virtual ~CStateValue() = default;
    // Names the value (static text, borrowed); a DWORD value also takes the number as its value.
    virtual void Init(const wchar_t* valueName, DWORD value);

    // Load for a group being opened. A value that cannot be read keeps what it holds; when the key
    // does hold it (a wrong type, a text too long) it is also kept out of Save until it is changed,
    // so that writing the group back does not put a default in place of what the user stored.
    // False when the value could not be read.
    bool TryLoad(HKEY key);

    const wchar_t* GetName() const { return name; }
    bool IsModified() const { return modified; }

protected:
    bool IsStored() const { return name && *name; }
    // True when Save should write: named, and not kept by a failed TryLoad unless changed since.
    bool ShouldSave() const { return IsStored() && (!keepStored || modified); }
    void Saved() { modified = keepStored = false; }

    const wchar_t* name; // static text, borrowed; null: the value is not stored
    bool modified;
    bool keepStored; // the key holds a value TryLoad could not read
};

class CStringStateValue : public CStateValue {
public:
    void Save(HKEY key) override;
    // At most kSettingTextCapacity - 1 units.
    void Load(HKEY key) override;
    // Names the value and sets its text.
    void InitText(const wchar_t* valueName, const wchar_t* text);
    // Replaces the text (null: empty); modified is set only when the text differs.
    void Set(const wchar_t* text);
    const wchar_t* Get() const { return value.Chars(); }

private:
    COwnedString value;
};

class CDwordStateValue : public CStateValue {
public:
    // Value 0, no name, modified: a new count is written with its group.
    CDwordStateValue() : value(0) { modified = true; }
    void Save(HKEY key) override;
    void Load(HKEY key) override;
    void Init(const wchar_t* valueName, DWORD newValue) override;
    // Modified is set only when the value differs.
    void Set(DWORD newValue);
    DWORD Get() const { return value; }

private:
    DWORD value;
};
