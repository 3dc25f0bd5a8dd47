#pragma once
#include "core/base/Except.h"
#include <climits>
#include <cstdint>
#include <cstring>
#include <new>
#include <type_traits>

// The array interface behind every growable sequence of the program. The virtual operations are
// the array's whole interface; the const views below forward to them.
template <class T> class CArray {
public:
    // Copies the source's elements and default value (CopyArray); returns this array.
    virtual CArray& Assign(const CArray& source);
    virtual T& At(int index) = 0;
    virtual ~CArray() = default;
    virtual T* Begin() = 0;
    virtual T* End() = 0;
    virtual int GetCount() const = 0;
    virtual bool IsEmpty() const = 0;
    virtual int GetCapacity() const = 0;
    virtual void Truncate(int n) = 0;
    virtual T GetDefault() const = 0;
    virtual int SetAt(int index, const T& value) = 0;
    virtual int InsertAt(int index, const T& value) = 0;
    virtual int Add(const T& value) = 0;
    virtual void RemoveAt(int index, int n) = 0;
    virtual void Swap(int i, int j) = 0;
    // Bounded by the capacity, not the count.
    virtual bool IsValidIndex(int index) const { return index >= 0 && index < GetCapacity(); }
    virtual void SetDefault(const T& value) = 0;

    const T& At(int index) const { return const_cast<CArray*>(this)->At(index); }
    const T* Begin() const { return const_cast<CArray*>(this)->Begin(); }
    const T* End() const { return const_cast<CArray*>(this)->End(); }

    // For arrays of owned heap pointers: deletes every element in use and leaves null in its place;
    // the count is unchanged.
    void DeleteAll() {
        for (T* p = Begin(); p != End(); ++p) {
            delete *p;
            *p = nullptr;
        }
    }
};

// Stores every element of the source into the target, gives the target the source's default value
// and cuts the target to the source's count.
template <class T> void CopyArray(const CArray<T>& source, CArray<T>& target) {
    if (&source == &target)
        return;
    int n = source.GetCount();
    for (int i = 0; i < n; ++i)
        target.SetAt(i, source.At(i));
    target.SetDefault(source.GetDefault());
    if (n < target.GetCapacity())
        target.Truncate(n);
}

template <class T> CArray<T>& CArray<T>::Assign(const CArray& source) {
    CopyArray(source, *this);
    return *this;
}

// The one array implementation: a block that doubles when too small. Every allocated element beyond
// the count holds the default value. The array owns its block, never what pointer elements point to.
template <class T> class CDynArray : public CArray<T> {
public:
    // plainCopy: a reallocation moves the elements as one block of bytes.
    explicit CDynArray(int initialCapacity = 0, const T& fill = T(), bool plainCopy = false)
        : current(0), capacity(initialCapacity), count(0), defaultValue(fill),
          data(Allocate(initialCapacity)), plainCopy(plainCopy) {
        Fill(0, capacity);
    }
    // Starts with copies of the n items.
    CDynArray(int n, const T* items, const T& fill, bool plainCopy = false) : CDynArray(n, fill, plainCopy) {
        for (int i = 0; i < n; ++i)
            data[i] = items[i];
        count = n;
    }
    CDynArray(const CDynArray& other)
        : current(other.current), capacity(other.capacity), count(other.count),
          defaultValue(other.defaultValue), data(Allocate(other.capacity)), plainCopy(other.plainCopy) {
        CopyBlock(other.data, data, capacity);
    }
    CDynArray& operator=(const CDynArray&) = delete;
    ~CDynArray() override { delete[] data; }

    using CArray<T>::At;
    using CArray<T>::Begin;
    using CArray<T>::End;

    T& At(int index) override {
        CheckInUse(index);
        return data[index];
    }
    T* Begin() override { return data; }
    T* End() override { return data + count; }
    int GetCount() const override { return count; }
    bool IsEmpty() const override { return count <= 0; }
    int GetCapacity() const override { return capacity; }
    void Truncate(int n) override {
        if (n < 0)
            throw CInvalidLengthException(n);
        if (n > capacity)
            throw CIndexOutOfRangeException(n);
        Fill(n, capacity);
        count = n;
        if (current > n || current < 0)
            current = 0;
    }
    T GetDefault() const override { return defaultValue; }
    int SetAt(int index, const T& value) override {
        if (index < 0 || index == INT_MAX)
            throw CIndexOutOfRangeException(index);
        T held = value; // value may be an element of this array, which growth frees
        EnsureCapacity(index + 1);
        if (count <= index)
            count = index + 1;
        data[index] = held;
        return index;
    }
    int InsertAt(int index, const T& value) override {
        if (index < 0 || index > count || count == INT_MAX)
            throw CIndexOutOfRangeException(index);
        T held = value;
        EnsureCapacity(count + 1);
        for (int i = count; i > index; --i)
            data[i] = data[i - 1];
        data[index] = held;
        ++count;
        return index;
    }
    int Add(const T& value) override { return SetAt(count, value); }
    // The run must lie among the elements in use: a run reaching past the count would leave the count
    // below the elements still in use, or negative. The vacated tail holds the default value again.
    void RemoveAt(int index, int n) override {
        if (n <= 0)
            throw CInvalidLengthException(n);
        long long last = static_cast<long long>(index) + n - 1;
        if (last >= count)
            throw CIndexOutOfRangeException(last > INT_MAX ? INT_MAX : static_cast<int>(last));
        CheckInUse(index);
        for (int i = index; i + n < count; ++i)
            data[i] = data[i + n];
        Fill(count - n, count);
        count -= n;
    }
    // Both positions must be in use, so that no element is moved beyond the count, where every
    // element holds the default value.
    void Swap(int i, int j) override {
        CheckInUse(i);
        CheckInUse(j);
        T held = data[i];
        data[i] = data[j];
        data[j] = held;
    }
    void SetDefault(const T& value) override { defaultValue = value; }

    // Makes room for n elements: doubles the capacity, or grows straight to n when that is larger.
    void EnsureCapacity(int n) {
        if (n <= 0)
            throw CIndexOutOfRangeException(n);
        if (capacity < n)
            Reallocate(capacity > INT_MAX / 2 ? INT_MAX : (2 * capacity > n ? 2 * capacity : n));
    }

    // The cursor of the owner's last search (the range tables cache their last hit in it).
    int GetCurrent() const { return current; }
    void SetCurrent(int index) { current = index; }

    // For arrays of reference-counted pointers: releases every element in use and leaves null.
    void ReleaseAll() {
        for (T* p = Begin(); p != End(); ++p) {
            if (*p) {
                (*p)->Release();
                *p = nullptr;
            }
        }
    }

private:
    void CheckInUse(int index) const {
        if (index < 0 || index >= count)
            throw CIndexOutOfRangeException(index);
    }
    static T* Allocate(int n) {
        if (n < 0)
            throw CInvalidLengthException(n);
        if (static_cast<size_t>(n) > PTRDIFF_MAX / sizeof(T))
            throw COutOfStorageException();
        T* block = new (std::nothrow) T[n > 0 ? n : 1];
        if (!block)
            throw COutOfStorageException();
        return block;
    }
    void Fill(int from, int to) {
        for (int i = from; i < to; ++i)
            data[i] = defaultValue;
    }
    void CopyBlock(const T* from, T* to, int n) const {
        if constexpr (std::is_trivially_copyable_v<T>) {
            if (plainCopy) {
                std::memcpy(static_cast<void*>(to), from, sizeof(T) * n);
                return;
            }
        }
        for (int i = 0; i < n; ++i)
            to[i] = from[i];
    }
    // The count is kept: the new tail is only filled with the default value.
    void Reallocate(int newCapacity) {
        T* block = Allocate(newCapacity);
        CopyBlock(data, block, capacity < newCapacity ? capacity : newCapacity);
        delete[] data;
        data = block;
        int oldCapacity = capacity;
        capacity = newCapacity;
        if (count > capacity)
            count = capacity;
        Fill(oldCapacity < capacity ? oldCapacity : capacity, capacity);
    }

    int current;
    int capacity;
    int count;
    T defaultValue;
    T* data; // owned, capacity elements
    bool plainCopy;
};
