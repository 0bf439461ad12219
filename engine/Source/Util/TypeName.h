#pragma once
// Readable C++ names of types for diagnostics.

#include <string>
#include <typeinfo>

namespace Corvane {

std::string DemangleTypeName(const char* mangled);

template <typename T>
std::string TypeName()
{
    return DemangleTypeName(typeid(T).name());
}

} // namespace Corvane
