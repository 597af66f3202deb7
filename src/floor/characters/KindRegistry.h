#pragma once
// Classes that character templates name by a string (station handlers, guest
// stages): one factory per name, registered at start-up.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace bellhop {

template <typename Base>
class KindRegistry {
public:
    using Factory = std::function<std::unique_ptr<Base>()>;

    static void Register(const std::string& kind, Factory factory) { Kinds()[kind] = std::move(factory); }
    // Absent for a name nobody registered.
    static std::unique_ptr<Base> Create(std::string_view kind) {
        auto it = Kinds().find(kind);
        return it == Kinds().end() ? nullptr : it->second();
    }

private:
    static std::map<std::string, Factory, std::less<>>& Kinds() {
        static std::map<std::string, Factory, std::less<>> kinds;
        return kinds;
    }
};

}  // namespace bellhop
