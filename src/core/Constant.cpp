/*
 * Keeps the support address in a function-local static, built on first use and overwritten by each
 * later set call.
 */
#include "core/Constant.h"

#include <utility>

namespace bellhop {

namespace {

std::string& SupportEmail() {
    static std::string email = "support@bellhop.invalid";
    return email;
}

}  // namespace

const std::string& Constant::EMAIL() { return SupportEmail(); }

void Constant::SetSupportEmail(std::string email) { SupportEmail() = std::move(email); }

}  // namespace bellhop
