// A list that owns its elements: the main window's device catalogue and port list.
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

template <typename T>
class TOwningArray {
 public:
  TOwningArray() = default;
  TOwningArray(const TOwningArray&) = delete;
  TOwningArray& operator=(const TOwningArray&) = delete;

  // Takes ownership of `element`.
  void Add(T* element) { elements.emplace_back(element); }
  // Stores a copy of `element`.
  void Add(const T& element) { elements.push_back(std::make_unique<T>(element)); }

  size_t GetCount() const { return elements.size(); }
  bool IsValidIndex(int index) const { return index >= 0 && static_cast<size_t>(index) < elements.size(); }
  T& operator[](size_t index) const { return *elements.at(index); }

 private:
  std::vector<std::unique_ptr<T>> elements;
};
