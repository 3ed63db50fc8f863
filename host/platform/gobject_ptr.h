// Ownership of GLib memory and GObjects through RAII.
//
// GUniquePtr<T> frees a plain GLib allocation or boxed value with the deleter that belongs to
// its type; GObjectRef<T> holds one strong reference on a GObject and drops it when it goes.
#pragma once

#include <glib-object.h>

#include <memory>
#include <utility>

namespace korvandiste::platform {

template <typename T>
struct GDeleter;

template <>
struct GDeleter<char> {
  void operator()(char* text) const { g_free(text); }
};

template <>
struct GDeleter<GError> {
  void operator()(GError* error) const { g_error_free(error); }
};

template <>
struct GDeleter<GBytes> {
  void operator()(GBytes* bytes) const { g_bytes_unref(bytes); }
};

template <>
struct GDeleter<GList> {
  void operator()(GList* list) const { g_list_free(list); }
};

template <typename T>
using GUniquePtr = std::unique_ptr<T, GDeleter<T>>;

// A strong reference to a GObject. Adopting takes over a reference the caller already owns
// (a "transfer full" return); retaining adds one of its own.
template <typename T>
class GObjectRef {
 public:
  GObjectRef() = default;

  static GObjectRef adopt(T* object) { return GObjectRef(object); }
  static GObjectRef retain(T* object) {
    if (object != nullptr) g_object_ref(object);
    return GObjectRef(object);
  }

  GObjectRef(const GObjectRef& other) : object_(other.object_) {
    if (object_ != nullptr) g_object_ref(object_);
  }
  GObjectRef(GObjectRef&& other) noexcept : object_(std::exchange(other.object_, nullptr)) {}
  GObjectRef& operator=(GObjectRef other) noexcept {
    std::swap(object_, other.object_);
    return *this;
  }
  ~GObjectRef() {
    if (object_ != nullptr) g_object_unref(object_);
  }

  T* get() const { return object_; }
  explicit operator bool() const { return object_ != nullptr; }

  // Hands the reference back to C code that takes ownership of it.
  T* release() { return std::exchange(object_, nullptr); }

 private:
  explicit GObjectRef(T* object) : object_(object) {}
  T* object_ = nullptr;
};

}  // namespace korvandiste::platform
