/*
 * Keeps track of where a read of authored data stands and turns each problem into a message that
 * names the place. Readers open a scope for each nested member, which extends the shared member
 * path and puts it back on leaving. Whether an owning component was given decides the outcome:
 * with one, problems are logged at once; without one, value problems pile up for the caller to
 * check afterwards.
 */
#include "platform/FieldReading.h"

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/Template.h"

namespace bellhop {

FieldReading::FieldReading(LoadContext& context, Component& owner, std::string ownerType)
    : source_(context.Source()),
      context_(&context),
      owner_(&owner),
      resources_(&context.GetResources()),
      ownerType_(std::move(ownerType)) {
    objectPath_ = context.ObjectPath();
    // Without a path from the context, the object's own name stands in.
    if (objectPath_.empty() && owner.Owner() != nullptr) objectPath_ = owner.Owner()->Name();
}

FieldReading::FieldReading(std::string source) : source_(std::move(source)) {}

FieldReading::Scope::Scope(FieldReading& reading, std::string_view part, bool replace)
    : reading_(reading), previousLength_(reading.member_.size()) {
    if (replace) {
        previous_ = std::move(reading_.member_);
        reading_.member_ = part;
        replaced_ = true;
        return;
    }
    // An index joins without a dot: "customers", "[1]" and "order" give "customers[1].order".
    if (!reading_.member_.empty() && !part.starts_with('[')) reading_.member_ += '.';
    reading_.member_ += part;
}

FieldReading::Scope::~Scope() {
    if (replaced_) {
        reading_.member_ = std::move(previous_);
    } else {
        // Restores by cutting to the old length, so scopes must end in the reverse order of their
        // creation.
        reading_.member_.resize(previousLength_);
    }
}

std::string FieldReading::Where(std::string_view member) const {
    if (member_.empty()) return std::string(member);
    if (member.empty()) return member_;
    return member_ + (member.starts_with('[') ? "" : ".") + std::string(member);
}

std::string FieldReading::Prefix() const { return source_ + ": " + objectPath_ + " (" + ownerType_ + "): "; }

void FieldReading::Fail(std::string_view member, std::string_view problem) {
    const std::string where = Where(member);
    std::string line = where.empty() ? std::string(problem) : where + " " + std::string(problem);
    if (owner_ != nullptr) {
        Log::Warning(Prefix(), line);
    } else {
        errors_.push_back(std::move(line));
    }
}

void FieldReading::Bad(std::string_view problem) { Fail("", problem); }

void FieldReading::Unresolved(std::string_view problem) { Fail("", problem); }

void FieldReading::Unknown(std::string_view key, std::string_view typeName, std::string_view suggestion) {
    if (!reportUnknown_) return;
    std::string line = "unknown field \"" + Where(key) + "\"";
    // The type is named only when the key sits in a nested record, since the prefix already names
    // the component's own type.
    if (typeName != ownerType_) line += " of " + std::string(typeName);
    if (!suggestion.empty()) line += " (did you mean \"" + std::string(suggestion) + "\"?)";
    if (owner_ != nullptr) {
        Log::Warning(Prefix(), line);
    } else {
        Log::Warning(source_, ": ", line);
    }
}

std::string FieldReading::Summary() const {
    if (errors_.empty()) return source_ + ": ok";
    std::string text = source_ + ": " + errors_.front();
    if (errors_.size() > 1) text += " (and " + std::to_string(errors_.size() - 1) + " more)";
    return text;
}

}  // namespace bellhop
