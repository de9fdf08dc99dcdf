#pragma once
// Readable type names of caught failures: "the failure's type name" in log lines.
#include <exception>
#include <stdexcept>
#include <string>
#include <typeinfo>

namespace Engine {
std::string Demangle(const char* mangled);
// The demangled dynamic type, with namespaces ("Engine::NullReferenceException").
std::string TypeName(const std::exception& e);
std::string TypeName(const std::type_info& t);
// Without namespaces or template arguments ("NullReferenceException").
std::string ShortTypeName(const std::exception& e);
std::string ShortTypeName(const std::type_info& t);
std::string ShortName(const std::string& fullName);
// With dots between namespaces, as service names read in log lines ("Zelq.ServiceFade").
std::string DottedTypeName(const std::type_info& t);

// The failures that the platform's own operations raise, named as game code expects them.
struct NullReferenceException : std::runtime_error {
    NullReferenceException() : std::runtime_error("Object reference not set to an instance of an object") {}
    using std::runtime_error::runtime_error;
};
struct ArgumentException : std::invalid_argument {
    using std::invalid_argument::invalid_argument;
};
struct ArgumentNullException : std::invalid_argument {
    using std::invalid_argument::invalid_argument;
};
struct ArgumentOutOfRangeException : std::out_of_range {
    using std::out_of_range::out_of_range;
};
struct InvalidOperationException : std::logic_error {
    using std::logic_error::logic_error;
};
}  // namespace Engine
