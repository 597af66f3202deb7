#pragma once
// One value per type, made on first use: the world keeps one of these for
// the current scene and one for its whole life (events and lists that would
// otherwise be statics shared by every world in the process).
#include <map>
#include <memory>
#include <typeindex>
#include <utility>

namespace bellhop {

class LocalStore {
public:
    LocalStore() = default;
    LocalStore(const LocalStore&) = delete;
    LocalStore& operator=(const LocalStore&) = delete;
    ~LocalStore() { Clear(); }

    // The reference is good until the store is cleared.
    template <typename T>
    T& Get() {
        std::unique_ptr<Slot>& slot = slots_[std::type_index(typeid(T))];
        if (!slot) slot = std::make_unique<Holder<T>>();
        return static_cast<Holder<T>&>(*slot).value;
    }

    bool Empty() const { return slots_.empty(); }

    // A value's destructor may reach the store again; it then finds a fresh one.
    void Clear() {
        std::map<std::type_index, std::unique_ptr<Slot>> gone;
        gone.swap(slots_);
    }

private:
    struct Slot {
        virtual ~Slot() = default;
    };
    template <typename T>
    struct Holder final : Slot {
        T value{};
    };

    std::map<std::type_index, std::unique_ptr<Slot>> slots_;
};

}  // namespace bellhop
