// Standard output is written as it is, without a CR put before each LF, so the tool prints the
// same bytes as on Linux and a piped CR LF file stays CR LF. Set before main() runs.
#include <cstdio>
#include <fcntl.h>
#include <io.h>

namespace {

const int kBinaryStandardOutput = ::_setmode(::_fileno(stdout), _O_BINARY);

}  // namespace
