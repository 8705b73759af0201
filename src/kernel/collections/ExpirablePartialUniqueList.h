#pragma once
// A cache list of records fetched from the game server. Each element is held
// once, remembers when it was last refreshed (in the time provider's units)
// and whether it holds only a partial copy or the complete record. The list
// never drops expired elements itself: its user decides.
//
// Elements are compared with ==: values for numbers and texts, identity for
// pointers. Every question about an element that is not in the list raises
// ItemNotFoundException; adding one that is raises DuplicateItemException.
#include <algorithm>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "kernel/ITimeProvider.h"
#include "kernel/collections/CollectionExceptions.h"
#include "kernel/extensions/ToText.h"

namespace kernel {

template <typename T>
class IExpirableCollection {
public:
    virtual ~IExpirableCollection() = default;
    virtual bool IsExpired(const T& e) const = 0;
    virtual float LastUpdateTime(const T& e) const = 0;
    virtual void SetAsUpdated(const T& e) = 0;
    virtual int32_t CalculateTimeToExpire(const T& e) const = 0;
};

template <typename T>
class IPartialDataCollection {
public:
    virtual ~IPartialDataCollection() = default;
    virtual bool IsComplete(const T& e) const = 0;
    virtual bool IsPartial(const T& e) const = 0;
    virtual void SetAsPartial(const T& e) = 0;
    virtual void SetAsComplete(const T& e) = 0;
};

template <typename T>
class ExpirablePartialUniqueList : public IExpirableCollection<T>, public IPartialDataCollection<T> {
public:
    struct InfoNode {
        bool isPartial = true;
        int32_t lastUpdateTime = 0;
    };

private:
    struct Entry {
        T value;
        InfoNode info;
    };

public:
    // The time provider must outlive the list.
    ExpirablePartialUniqueList(const ITimeProvider& timeProvider, int32_t expirationDuration)
        : _timeProvider(timeProvider), _expirationDuration(expirationDuration) {}

    // Indexable list --------------------------------------------------------
    virtual const T& operator[](int index) const { return _entries.at(CheckIndex(index, false)).value; }
    // Replaces the element at the position; the replaced element's information moves to the new one.
    // An element present elsewhere in the list raises DuplicateItemException and changes nothing.
    virtual void Set(int index, T item) {
        const size_t i = CheckIndex(index, false);
        const int found = IndexOf(item);
        if (found >= 0 && found != index) throw Duplicate(item);
        _entries[i].value = std::move(item);
    }
    virtual int IndexOf(const T& item) const {
        for (size_t i = 0; i < _entries.size(); ++i)
            if (_entries[i].value == item) return static_cast<int>(i);
        return -1;
    }
    virtual void Insert(int index, T item) {
        const size_t i = CheckIndex(index, true);
        if (Contains(item)) throw Duplicate(item);
        _entries.insert(_entries.begin() + static_cast<std::ptrdiff_t>(i), Entry{std::move(item), Fresh()});
    }
    virtual void RemoveAt(int index) {
        _entries.erase(_entries.begin() + static_cast<std::ptrdiff_t>(CheckIndex(index, false)));
    }
    virtual int Count() const { return static_cast<int>(_entries.size()); }
    virtual bool IsReadOnly() const { return false; }
    virtual void Add(T item) {
        if (Contains(item)) throw Duplicate(item);
        _entries.push_back(Entry{std::move(item), Fresh()});
    }
    virtual void Clear() { _entries.clear(); }
    virtual bool Contains(const T& item) const { return IndexOf(item) >= 0; }
    // Copies the elements in order into the array from the given position on.
    virtual void CopyTo(std::span<T> array, int arrayIndex) const {
        if (arrayIndex < 0 || static_cast<size_t>(arrayIndex) + _entries.size() > array.size())
            throw std::out_of_range(
                "ExpirablePartialUniqueList::CopyTo: the array is too small from that index");
        for (size_t i = 0; i < _entries.size(); ++i)
            array[static_cast<size_t>(arrayIndex) + i] = _entries[i].value;
    }
    virtual bool Remove(const T& item) {
        const int i = IndexOf(item);
        if (i < 0) return false;
        _entries.erase(_entries.begin() + i);
        return true;
    }

    // Enumeration in list order.
    class const_iterator {
    public:
        using value_type = T;
        using difference_type = std::ptrdiff_t;
        const_iterator() = default;
        explicit const_iterator(typename std::vector<Entry>::const_iterator it) : it_(it) {}
        const T& operator*() const { return it_->value; }
        const T* operator->() const { return &it_->value; }
        const_iterator& operator++() {
            ++it_;
            return *this;
        }
        const_iterator operator++(int) {
            auto old = *this;
            ++it_;
            return old;
        }
        bool operator==(const const_iterator&) const = default;

    private:
        typename std::vector<Entry>::const_iterator it_;
    };
    const_iterator begin() const { return const_iterator(_entries.begin()); }
    const_iterator end() const { return const_iterator(_entries.end()); }

    // Expiry and completeness ----------------------------------------------
    bool IsExpired(const T& e) const override { return CalculateTimeToExpire(e) <= 0; }
    float LastUpdateTime(const T& e) const override { return static_cast<float>(InfoOf(e).lastUpdateTime); }
    void SetAsUpdated(const T& e) override { InfoOf(e).lastUpdateTime = Now(); }
    // lastUpdateTime + expirationDuration - now.
    int32_t CalculateTimeToExpire(const T& e) const override {
        const int64_t left = static_cast<int64_t>(InfoOf(e).lastUpdateTime) + _expirationDuration - Now();
        return static_cast<int32_t>(std::clamp<int64_t>(left, INT32_MIN, INT32_MAX));
    }
    bool IsComplete(const T& e) const override { return !InfoOf(e).isPartial; }
    bool IsPartial(const T& e) const override { return !IsComplete(e); }
    void SetAsPartial(const T& e) override { InfoOf(e).isPartial = true; }
    void SetAsComplete(const T& e) override { InfoOf(e).isPartial = false; }

private:
    int32_t Now() const { return _timeProvider.Time(); }
    InfoNode Fresh() const { return InfoNode{true, Now()}; }

    size_t CheckIndex(int index, bool endAllowed) const {
        const int last = Count() - (endAllowed ? 0 : 1);
        if (index < 0 || index > last)
            throw std::out_of_range("ExpirablePartialUniqueList: index " + std::to_string(index) +
                                    " is outside the list of " + std::to_string(Count()) + " elements");
        return static_cast<size_t>(index);
    }

    static DuplicateItemException Duplicate(const T& item) {
        return DuplicateItemException("Element " + ToText(item) + " is already present in list.");
    }

    const InfoNode& InfoOf(const T& e) const {
        const int i = IndexOf(e);
        if (i < 0) throw ItemNotFoundException("Element " + ToText(e) + " is not present in collection.");
        return _entries[static_cast<size_t>(i)].info;
    }
    InfoNode& InfoOf(const T& e) { return const_cast<InfoNode&>(std::as_const(*this).InfoOf(e)); }

    const ITimeProvider& _timeProvider;
    int32_t _expirationDuration;
    std::vector<Entry> _entries;
};

}  // namespace kernel
