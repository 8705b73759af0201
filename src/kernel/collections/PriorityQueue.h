#pragma once
// A binary heap ordered by a compare function: the top is the element that
// compares lowest (negative means "nearer the top"). The menu controller keeps
// its open popups in one.
//
// Slot 0 of the array is never used; the root is slot 1 and the children of
// slot i are 2i and 2i+1. A full array grows by exactly one slot per enqueue.
// Equal elements keep no order among themselves beyond what the sift rules
// give: an element passes another only when it compares strictly lower.
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "kernel/extensions/ToText.h"

namespace kernel {

template <typename T>
class PriorityQueue {
public:
    using CompareFunction = std::function<int(const T&, const T&)>;

    // An array of `size` slots holds size - 1 elements before it grows.
    PriorityQueue(CompareFunction compareFunction, int size)
        : compareFunction_(std::move(compareFunction)), queue_(static_cast<size_t>(size > 0 ? size : 0)) {
        if (size < 1) throw std::invalid_argument("PriorityQueue needs a size of at least 1");
        if (!compareFunction_) throw std::invalid_argument("PriorityQueue needs a compare function");
    }

    int length() const { return length_; }
    bool IsEmpty() const { return length_ == 0; }
    // Slots of the array, the unused slot 0 included.
    int SlotCount() const { return static_cast<int>(queue_.size()); }

    PriorityQueue& Enqueue(T value) {
        CheckUsable();
        if (static_cast<int>(queue_.size()) == length_ + 1) DuplicateQueueSize();
        ++length_;
        int position = length_;
        while (position > 1) {
            const int parent = position / 2;
            if (compareFunction_(value, *queue_[parent]) >= 0) break;
            queue_[position] = std::move(queue_[parent]);
            position = parent;
        }
        queue_[position] = std::move(value);
        return *this;
    }

    template <typename Range>
    PriorityQueue& EnqueueArray(const Range& values) {
        for (const auto& v : values) Enqueue(v);
        return *this;
    }

    // The top element, or none when the queue is empty.
    std::optional<T> Dequeue() {
        CheckUsable();
        if (length_ == 0) return std::nullopt;
        std::optional<T> top = std::move(queue_[1]);
        queue_[1] = std::move(queue_[length_]);
        queue_[length_].reset();
        --length_;
        if (length_ > 0) Sink(1);
        return top;
    }

    // The top element; the queue must not be empty (check IsEmpty first).
    const T& Peek() const {
        CheckUsable();
        if (length_ == 0)
            throw std::logic_error("PriorityQueue::Peek on an empty queue: check IsEmpty first");
        return *queue_[1];
    }

    // Same compare function, same array size, same elements in the same slots.
    PriorityQueue Clone() const {
        CheckUsable();
        return PriorityQueue(*this);
    }

    // The elements in dequeue order; the queue itself is unchanged.
    std::vector<T> ToArray() const {
        PriorityQueue copy = Clone();
        std::vector<T> out;
        out.reserve(static_cast<size_t>(length_));
        while (auto v = copy.Dequeue()) out.push_back(std::move(*v));
        return out;
    }

    // "[" + the elements' texts in dequeue order joined by "," + "]".
    std::string ToString() const {
        std::string out = "[";
        const auto items = ToArray();
        for (size_t i = 0; i < items.size(); ++i) {
            if (i > 0) out += ',';
            out += ToText(items[i]);
        }
        return out + "]";
    }

    // Empties the queue: every slot is none and the length is 0.
    void Clear() {
        for (auto& slot : queue_) slot.reset();
        length_ = 0;
    }

    // Drops the array; the queue must not be used afterwards.
    void Dispose() {
        queue_.clear();
        queue_.shrink_to_fit();
        length_ = 0;
        disposed_ = true;
    }

private:
    void CheckUsable() const {
        if (disposed_) throw std::logic_error("PriorityQueue used after Dispose: make a new queue instead");
    }

    void DuplicateQueueSize() {
        std::vector<std::optional<T>> grown(static_cast<size_t>(length_) + 2);
        for (int i = 1; i <= length_; ++i) grown[i] = std::move(queue_[i]);
        queue_ = std::move(grown);
    }

    void Sink(int position) {
        std::optional<T> held = std::move(queue_[position]);
        while (2 * position <= length_) {
            int child = 2 * position;
            if (child + 1 <= length_ && compareFunction_(*queue_[child + 1], *queue_[child]) < 0) ++child;
            if (compareFunction_(*queue_[child], *held) >= 0) break;
            queue_[position] = std::move(queue_[child]);
            position = child;
        }
        queue_[position] = std::move(held);
    }

    CompareFunction compareFunction_;
    std::vector<std::optional<T>> queue_;
    int length_ = 0;
    bool disposed_ = false;
};

}  // namespace kernel
