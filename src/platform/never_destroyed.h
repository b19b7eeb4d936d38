// A value that is built once and never destroyed: for tables made at run time that live at
// library scope. Its type has no destructor, so the runtime has nothing of ours to run when the
// library unloads (possibly under the loader lock, from a thread that is exiting) or when the
// process exits (after the other threads were killed, perhaps holding the heap's lock).
#pragma once

#include <new>
#include <utility>

namespace qvt::platform {

template <typename T>
class NeverDestroyed {
 public:
  template <typename... Args>
  explicit NeverDestroyed(Args&&... args) {
    ::new (static_cast<void*>(storage_)) T(std::forward<Args>(args)...);
  }
  NeverDestroyed(const NeverDestroyed&) = delete;
  NeverDestroyed& operator=(const NeverDestroyed&) = delete;

  T& Get() { return *std::launder(reinterpret_cast<T*>(storage_)); }
  const T& Get() const { return *std::launder(reinterpret_cast<const T*>(storage_)); }

 private:
  alignas(T) unsigned char storage_[sizeof(T)];
};

}  // namespace qvt::platform
