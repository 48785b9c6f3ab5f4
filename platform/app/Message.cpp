/*
 * Stores and looks up a message's named fields, with one vector of name-value pairs for each type.
 * Adding appends, so a name may repeat, and finding scans from the front and returns the first
 * match. A null name fails with B_BAD_VALUE, and a null out-pointer only tests that the field
 * exists.
 */
#include "Message.h"

namespace {

template <typename T, typename Fields>
status_t add(Fields& fields, const char* name, const T& value)
{
    if (name == nullptr)
        return B_BAD_VALUE;
    fields.emplace_back(name, value);
    return B_OK;
}

template <typename T, typename Fields>
status_t find(const Fields& fields, const char* name, T* value)
{
    if (name == nullptr)
        return B_BAD_VALUE;
    // The scan runs in the order the fields were added, so with two fields named "x" the earlier
    // one wins.
    for (const auto& [key, found] : fields) {
        if (key == name) {
            if (value != nullptr)
                *value = found;
            return B_OK;
        }
    }
    return B_BAD_VALUE;
}

}  // namespace

status_t BMessage::AddString(const char* name, const char* string)
{
    // A null string is refused here, since a std::string cannot be built from null.
    if (string == nullptr)
        return B_BAD_VALUE;
    return add(strings, name, std::string(string));
}

status_t BMessage::FindString(const char* name, const char** string) const
{
    // The scan is written out here rather than done by find() because this call returns a pointer
    // into the stored string, not a copy.
    const std::string* found = nullptr;
    if (name != nullptr) {
        for (const auto& [key, value] : strings) {
            if (key == name) {
                found = &value;
                break;
            }
        }
    }
    if (found == nullptr)
        return B_BAD_VALUE;
    if (string != nullptr)
        *string = found->c_str();
    return B_OK;
}

status_t BMessage::AddInt32(const char* name, int32 value)
{
    return add(integers, name, value);
}

status_t BMessage::FindInt32(const char* name, int32* value) const
{
    return find(integers, name, value);
}

status_t BMessage::AddFloat(const char* name, float value)
{
    return add(numbers, name, value);
}

status_t BMessage::FindFloat(const char* name, float* value) const
{
    return find(numbers, name, value);
}
