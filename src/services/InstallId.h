#pragma once
// A random id made once per install and kept in the store: it stands for the
// device in the cloud login and the analytics user id. Never derived from the
// hardware, so it says nothing about the machine and goes with the save.
#include <string>
#include <string_view>

namespace bellhop {

class InstallId {
public:
    static constexpr std::string_view Key = "InstallId";

    InstallId() = delete;

    // The stored id; a new one is made and stored the first time.
    static std::string Get();
};

}  // namespace bellhop
