#pragma once
// A first-in first-out queue whose elements can also be taken out from the
// middle. The warehouses keep their unresolved elements in one.
#include <algorithm>
#include <list>
#include <stdexcept>

namespace kernel {

template <typename T>
class LinkedQueue {
public:
    void Enqueue(T t) { list_.push_back(std::move(t)); }

    // The front element, removed; the queue must not be empty.
    T Dequeue() {
        RequireElements("Dequeue");
        T front = std::move(list_.front());
        list_.pop_front();
        return front;
    }

    // The front element; the queue must not be empty.
    const T& Peek() const {
        RequireElements("Peek");
        return list_.front();
    }

    // Removes the first element equal to t; false when there is none.
    bool Remove(const T& t) {
        auto it = std::find(list_.begin(), list_.end(), t);
        if (it == list_.end()) return false;
        list_.erase(it);
        return true;
    }

    void Clear() { list_.clear(); }
    int Count() const { return static_cast<int>(list_.size()); }

    auto begin() const { return list_.begin(); }
    auto end() const { return list_.end(); }

private:
    void RequireElements(const char* operation) const {
        if (list_.empty())
            throw std::logic_error(std::string("LinkedQueue::") + operation +
                                   " on an empty queue: check Count first");
    }

    std::list<T> list_;
};

}  // namespace kernel
