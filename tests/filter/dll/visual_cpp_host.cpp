// Compiled for the Visual C++ runtime, so that it throws as most hosts do. It may include no header.
namespace {

struct Counted {
  ~Counted() { ++*destroyed; }
  int* destroyed;
};

}  // namespace

// Counts the end of a local object and of the exception.
extern "C" void ThrowAsVisualCpp(int* destroyed) {
  const Counted local{destroyed};
  throw Counted{destroyed};
}
