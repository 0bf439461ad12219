/*
 * Turns a typeid name into readable C++ through the Itanium ABI demangler; when demangling fails,
 * the raw name is returned.
 */
#include "Util/TypeName.h"

#include <cstdlib>
#include <cxxabi.h>

namespace Corvane {

std::string DemangleTypeName(const char* mangled)
{
    int status = 0;
    char* readable = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    if (status != 0 || readable == nullptr)
        return mangled;
    std::string result(readable);
    std::free(readable);
    return result;
}

} // namespace Corvane
