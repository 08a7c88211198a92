// Nothing to report: the run over it alone is clean.
#include <string>

std::string Greeting(const std::string& name) {
    return "Hello, " + name;
}

// What a check that .clang-tidy leaves out would report, and no other:
// clang-analyzer-webkit.RefCntblBaseVirtualDtor (a base with ref() and
// deref() and no virtual destructor). The analyzer's own run over each file
// must leave it out too.
struct Counted {
    void ref() const {}
    void deref() const {}
};

struct Shared : Counted {
    int value = 0;
};

int ValueOf(const Shared& shared) {
    return shared.value;
}
