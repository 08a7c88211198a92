// With ClashSecond.cpp, a batch that does not compile as one (a name defined
// in both): its files are checked one by one, and the finding is still found.
namespace {

int Twice(int value) {
    return value * 2;
}

}  // namespace

int FirstTwice(int value) {
    return Twice(value);
}
