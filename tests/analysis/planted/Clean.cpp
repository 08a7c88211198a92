// Nothing to report: the run over it alone is clean.
#include <string>

std::string Greeting(const std::string& name) {
    return "Hello, " + name;
}
