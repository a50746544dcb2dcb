// JPEG pictures made with the library's compressor, for the seal picture.
#pragma once

#include <string>

namespace dovra::test {

enum class TestJpegKind { Plain, Progressive, Cmyk };

// A clean w × h JPEG with a colour gradient: baseline RGB, progressive RGB,
// or four-component CMYK (with the Adobe marker the library writes for it).
std::string MakeTestJpeg(int w, int h, TestJpegKind kind = TestJpegKind::Plain);

}  // namespace dovra::test
