/*
 * Fills the GlApi function table through a context's lookup callback and turns the GL error queue
 * into a logged yes or no. Load has to succeed before the table is of use, since its pointers
 * start out null.
 */
#include "engine/render/gl/GlApi.h"

#include <string>

#include "engine/core/Log.h"

namespace engine {

bool GlApi::Load(Loader loader) {
  loaded_ = false;
  if (!loader) return false;
#define NZ_GL_LOAD(name, type)                                                        \
  name = reinterpret_cast<type>(loader("gl" #name));                                 \
  if (!name) {                                                                        \
    Log::Error(std::string("OpenGL: the function gl" #name " is not available"));     \
    return false;                                                                     \
  }
  // Expands to one lookup per list entry, such as loader("glClear") for Clear; the first null
  // result leaves Load with loaded_ still false.
  NZ_GL_FUNCTIONS(NZ_GL_LOAD)
#undef NZ_GL_LOAD
  drawArrays_ = reinterpret_cast<PFNGLDRAWARRAYSPROC>(loader("glDrawArrays"));
  drawElements_ = reinterpret_cast<PFNGLDRAWELEMENTSPROC>(loader("glDrawElements"));
  drawElementsInstanced_ = reinterpret_cast<PFNGLDRAWELEMENTSINSTANCEDPROC>(loader("glDrawElementsInstanced"));
  if (!drawArrays_ || !drawElements_ || !drawElementsInstanced_) {
    Log::Error("OpenGL: the draw functions are not available");
    return false;
  }
  loaded_ = true;
  return true;
}

bool GlApi::Check(const char* where) {
  // GetError is null until Load has fetched it, and that counts as a failed check.
  if (!GetError) return false;
  GLenum first = GetError();
  if (first == GL_NO_ERROR) return true;
  // Drain the queue so the next check starts clean.
  for (int i = 0; i < 16 && GetError() != GL_NO_ERROR; ++i) {
  }
  // Only the oldest code is named; later ones were dropped by the bounded drain above.
  Log::Error(std::string("OpenGL error ") + std::to_string(first) + " in " + where);
  return false;
}

}  // namespace engine
