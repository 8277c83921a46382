// A growing array for elements that may be moved by copying their bytes (the
// cell texts, the rows' records): it grows with realloc, which for a large
// block remaps its pages instead of copying them, so the old and the new block
// are never both held and a growing grid's memory follows its rows.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <memory>
#include <new>
#include <utility>

namespace korvel {

// T must be movable by its bytes: no pointer into itself, nothing that knows
// its address.
template <class T>
class RelocatingArray {
 public:
  // Empty; a move takes the other's block and leaves it empty.
  RelocatingArray() = default;
  RelocatingArray(RelocatingArray&& other) noexcept
      : data_(std::exchange(other.data_, nullptr)),
        size_(std::exchange(other.size_, 0)),
        capacity_(std::exchange(other.capacity_, 0)) {}
  RelocatingArray& operator=(RelocatingArray&& other) noexcept {
    RelocatingArray gone(std::move(*this));
    std::swap(data_, other.data_);
    std::swap(size_, other.size_);
    std::swap(capacity_, other.capacity_);
    return *this;
  }
  ~RelocatingArray() {
    truncate(0);
    std::free(data_);
  }

  // The elements, as a vector gives them; indexes are not checked.
  std::size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  T* begin() { return data_; }
  T* end() { return data_ + size_; }
  const T* begin() const { return data_; }
  const T* end() const { return data_ + size_; }
  T& operator[](std::size_t i) { return data_[i]; }
  const T& operator[](std::size_t i) const { return data_[i]; }
  T& back() { return data_[size_ - 1]; }

  // Room for count elements in all; std::bad_alloc leaves the array as it was.
  void reserve(std::size_t count) {
    if (count <= capacity_) return;
    if (count > std::size_t(-1) / sizeof(T)) throw std::bad_alloc();
    void* grown = std::realloc(static_cast<void*>(data_), count * sizeof(T));
    if (!grown) throw std::bad_alloc();
    data_ = static_cast<T*>(grown);
    capacity_ = count;
  }

  // Grows with default elements or drops from the end.
  void resize(std::size_t count) {
    if (count <= size_) return truncate(count);
    grow(count);
    std::uninitialized_value_construct(data_ + size_, data_ + count);
    size_ = count;
  }

  // Moves the elements of first .. last onto the end.
  template <class It>
  void appendMoved(It first, It last) {
    std::size_t count = std::size_t(last - first);
    grow(size_ + count);
    std::uninitialized_move(first, last, data_ + size_);
    size_ += count;
  }

  // Makes an element at the end from args; std::bad_alloc leaves the array as it was.
  template <class... Args>
  T& emplaceBack(Args&&... args) {
    grow(size_ + 1);
    T* made = new (data_ + size_) T(std::forward<Args>(args)...);
    ++size_;
    return *made;
  }

  // Removes elements first .. last - 1, the later ones moving down.
  void erase(std::size_t first, std::size_t last) {
    std::move(data_ + last, data_ + size_, data_ + first);
    truncate(size_ - (last - first));
  }

  // Drops the elements from count on, keeping the room.
  void truncate(std::size_t count) {
    std::destroy(data_ + count, data_ + size_);
    size_ = count;
  }

  // Gives back the room past the elements.
  void shrinkToFit() {
    if (capacity_ == size_) return;
    if (size_ == 0) {
      std::free(std::exchange(data_, nullptr));
      capacity_ = 0;
      return;
    }
    if (void* shrunk = std::realloc(static_cast<void*>(data_), size_ * sizeof(T))) {
      data_ = static_cast<T*>(shrunk);
      capacity_ = size_;
    }
  }

 private:
  // Room doubling, so appends stay cheap; the room not yet used takes address
  // space only. Where even that is short, exactly the room asked for.
  void grow(std::size_t count) {
    if (count <= capacity_) return;
    try {
      reserve(std::max({count, capacity_ * 2, std::size_t(16)}));
    } catch (const std::bad_alloc&) {
      reserve(count);
    }
  }

  T* data_ = nullptr;
  std::size_t size_ = 0, capacity_ = 0;
};

}  // namespace korvel
