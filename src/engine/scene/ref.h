#pragma once

#include <concepts>
#include <memory>
#include <typeinfo>

/// Something that a `Ref` can point to.
class Referable {
public:
    Referable() = default;
    Referable(const Referable&) = delete;
    Referable& operator=(const Referable&) = delete;

protected:
    ~Referable() { *alive_ = false; }

private:
    template <class>
    friend class Ref;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

/// Ends the running handler with an error that the engine logs.
[[noreturn]] void ThrowEmptyRef(const std::type_info& pointer_type);

/// How one object keeps another. It tests false once its target is gone, and using it then is a contained error.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T& target) : target_(&target), alive_(static_cast<const Referable&>(target).alive_) {}
    Ref(T* target) : Ref(target ? Ref(*target) : Ref()) {}

    T* Get() const { return alive_ && *alive_ ? target_ : nullptr; }
    explicit operator bool() const { return Get() != nullptr; }
    T* operator->() const { return &**this; }
    T& operator*() const {
        if (!Get()) ThrowEmptyRef(typeid(T*));
        return *target_;
    }
    bool operator==(const Ref& other) const { return Get() == other.Get(); }

private:
    T* target_ = nullptr;
    std::shared_ptr<const bool> alive_;
};
