/*
 * Serves one suppression list by two routes: LeakSanitizer calls the hook at the end for this
 * process, while children read the same text from a file.
 */
#include "LeakSuppressions.h"

#include <fstream>

namespace nztest {

const char* LeakSuppressions::Text() {
  // Patterns match substrings, so "libxcb" also covers libxcb-glx.so, while "libX11.so" misses
  // libX11-xcb.so.
  return "leak:libGL.so\n"
         "leak:libGLX.so\n"
         "leak:libGLX_mesa.so\n"
         "leak:libGLdispatch.so\n"
         "leak:libglapi.so\n"
         "leak:libEGL.so\n"
         "leak:libEGL_mesa.so\n"
         "leak:libgallium\n"
         "leak:swrast_dri.so\n"
         "leak:libLLVM\n"
         "leak:libdrm\n"
         "leak:libexpat.so\n"
         "leak:libX11.so\n"
         "leak:libX11-xcb.so\n"
         "leak:libxcb\n"
         "leak:libSDL2\n"
         "leak:libdbus-1.so\n";
}

std::string LeakSuppressions::OptionsForChild(const std::string& dir) {
  const std::string path = dir + "/lsan.supp";
  // The temporary stream closes at the semicolon, so the file is complete before its path is
  // returned.
  std::ofstream(path) << Text();
  return "suppressions=" + path;
}

}  // namespace nztest

// This test binary opens windows in its own process too.
extern "C" const char* __lsan_default_suppressions() { return nztest::LeakSuppressions::Text(); }
