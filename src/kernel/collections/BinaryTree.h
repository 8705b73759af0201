#pragma once
// An unbalanced binary search tree of distinct elements: smaller ones to the
// left, larger ones to the right, by the elements' three-way comparison.
// The walks are loops, so a long one-sided tree costs time but never stack.
#include <memory>
#include <string>

#include "kernel/collections/CollectionExceptions.h"
#include "kernel/extensions/ToText.h"

namespace kernel {

template <typename T>
struct BinaryNode {
    explicit BinaryNode(T d) : data(std::move(d)) {}
    std::unique_ptr<BinaryNode> left;
    std::unique_ptr<BinaryNode> right;
    T data;
};

template <typename T>
class BinaryTree {
public:
    using Node = BinaryNode<T>;
    using Subtree = std::unique_ptr<Node>;

    BinaryTree() = default;
    ~BinaryTree() { Clear(); }
    BinaryTree(BinaryTree&&) noexcept = default;
    BinaryTree& operator=(BinaryTree&& o) noexcept {
        Clear();
        root_ = std::move(o.root_);
        NodeCount = o.NodeCount;
        o.NodeCount = 0;
        return *this;
    }

    // DuplicateItemException "Duplicated item " + the data's text when it is already there.
    void Insert(T data) {
        root_ = Insert(std::move(data), std::move(root_));
        ++NodeCount;
    }

    // ItemNotFoundException "Not found" + the data's text when it is not there.
    void Remove(const T& data) {
        root_ = Remove(data, std::move(root_));
        --NodeCount;
    }

    // Removes the smallest element; ItemNotFoundException on an empty tree.
    void RemoveMin() {
        root_ = RemoveMin(std::move(root_));
        --NodeCount;
    }

    // The stored element equal to data, the smallest or the largest; null when none.
    const T* Find(const T& data) const { return DataOf(Find(data, root_.get())); }
    const T* FindMin() const { return DataOf(FindMin(root_.get())); }
    const T* FindMax() const { return DataOf(FindMax(root_.get())); }

    void Clear() {
        // Unlinks nodes one by one so that destroying a deep tree never recurses.
        while (root_) {
            if (root_->left) {
                Subtree left = std::move(root_->left);
                root_->left = std::move(left->right);
                left->right = std::move(root_);
                root_ = std::move(left);
            } else {
                root_ = std::move(root_->right);
            }
        }
        NodeCount = 0;
    }
    int Count() const { return NodeCount; }
    bool IsEmpty() const { return root_ == nullptr; }
    const Node* root() const { return root_.get(); }

    int NodeCount = 0;

protected:
    // The node-level forms: each takes a subtree and gives the subtree after the change.
    // The subtree is taken only when the change succeeds; an error leaves it where it was.
    static Subtree Insert(T data, Subtree&& subtree) {
        Subtree* place = &subtree;
        while (*place) {
            if (data < (*place)->data)
                place = &(*place)->left;
            else if ((*place)->data < data)
                place = &(*place)->right;
            else
                throw DuplicateItemException("Duplicated item " + ToText(data));
        }
        *place = std::make_unique<Node>(std::move(data));
        return std::move(subtree);
    }

    static Subtree Remove(const T& data, Subtree&& subtree) {
        Subtree* place = &subtree;
        while (*place) {
            if (data < (*place)->data)
                place = &(*place)->left;
            else if ((*place)->data < data)
                place = &(*place)->right;
            else
                break;
        }
        if (!*place) throw ItemNotFoundException("Not found" + ToText(data));
        Node& node = **place;
        if (!node.left) {
            *place = std::move(node.right);
        } else if (!node.right) {
            *place = std::move(node.left);
        } else {
            node.data = std::move(FindMin(node.right.get())->data);
            node.right = RemoveMin(std::move(node.right));
        }
        return std::move(subtree);
    }

    // Does not touch the count; ItemNotFoundException for an empty subtree.
    static Subtree RemoveMin(Subtree&& subtree) {
        if (!subtree) throw ItemNotFoundException("Not found");
        Subtree* place = &subtree;
        while ((*place)->left) place = &(*place)->left;
        *place = std::move((*place)->right);
        return std::move(subtree);
    }

    static const Node* Find(const T& data, const Node* subtree) {
        while (subtree) {
            if (data < subtree->data)
                subtree = subtree->left.get();
            else if (subtree->data < data)
                subtree = subtree->right.get();
            else
                return subtree;
        }
        return nullptr;
    }
    static Node* FindMin(Node* subtree) {
        while (subtree && subtree->left) subtree = subtree->left.get();
        return subtree;
    }
    static const Node* FindMin(const Node* subtree) { return FindMin(const_cast<Node*>(subtree)); }
    static const Node* FindMax(const Node* subtree) {
        while (subtree && subtree->right) subtree = subtree->right.get();
        return subtree;
    }

private:
    static const T* DataOf(const Node* node) { return node ? &node->data : nullptr; }

    Subtree root_;
};

}  // namespace kernel
