// The product's global operator new and delete. The program allocates a
// single object, the Warning dialog of each press of "&Update". The C++
// library's operator new reports a failure by throwing std::bad_alloc, and
// linking it brings the whole exception machinery (unwinder, exception
// classes, the verbose terminate handler and its demangler) into a program
// that has no exceptions of its own. A failure here ends the program as the
// uncaught exception would have: through abort.
#include <cstddef>
#include <cstdlib>
#include <new>

void* operator new(std::size_t size) {
    // malloc(0) may answer null; operator new must answer a unique object.
    if (void* memory = std::malloc(size != 0 ? size : 1)) {
        return memory;
    }
    std::abort();
}

void operator delete(void* memory) noexcept {
    std::free(memory);
}

void operator delete(void* memory, std::size_t) noexcept {
    std::free(memory);
}
