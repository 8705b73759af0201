#pragma once
// An ordering by the keys' natural order that answers 1 instead of 0 for
// equal keys, so a sorted collection ordered by it keeps equal keys side by
// side, a new equal key after the ones already there.
namespace quorvanta {

template <typename TKey>
struct DuplicateKeyComparer {
    int Compare(const TKey& x, const TKey& y) const {
        if (x < y) return -1;
        return 1;
    }
};

}  // namespace quorvanta
