/*
 * Keeps a table of OpenGL entry points as plain function-pointer members, so a call through a
 * GlApi object reads like the C call without its prefix. One macro list drives both the member
 * declarations here and the lookups in GlApi::Load, which keeps names and types in step. Three
 * draw functions are held apart as private pointers behind members that add to a counter before
 * forwarding. Load must return true before a table entry or a draw member is called, because every
 * pointer starts null and the calls do not test for it.
 */
#pragma once
// The OpenGL 3.3 core functions the window renderer calls, loaded at run time from the context
// (the system library only promises 1.x entry points). Called as gl.Clear(...), gl.DrawArrays(...).
#include <GL/glcorearb.h>

namespace engine {

// Each X(name, type) pair gives the function's name without the gl prefix and its pointer type
// from glcorearb.h. The list is expanded with a different X for declaring and for loading, so one
// added line is enough to make a function callable. Each entry is also mandatory: a context that
// lacks one makes Load fail. The three draw functions are kept out, as an entry named DrawArrays
// would clash with the counting member of that name.
#define NZ_GL_FUNCTIONS(X)                                                   \
  X(GetString, PFNGLGETSTRINGPROC)                                           \
  X(GetError, PFNGLGETERRORPROC)                                             \
  X(GetIntegerv, PFNGLGETINTEGERVPROC)                                       \
  X(GetFramebufferAttachmentParameteriv, PFNGLGETFRAMEBUFFERATTACHMENTPARAMETERIVPROC) \
  X(Enable, PFNGLENABLEPROC)                                                 \
  X(Disable, PFNGLDISABLEPROC)                                               \
  X(Viewport, PFNGLVIEWPORTPROC)                                             \
  X(Scissor, PFNGLSCISSORPROC)                                               \
  X(ClearColor, PFNGLCLEARCOLORPROC)                                         \
  X(ClearDepth, PFNGLCLEARDEPTHPROC)                                         \
  X(Clear, PFNGLCLEARPROC)                                                   \
  X(BlendFunc, PFNGLBLENDFUNCPROC)                                           \
  X(BlendFuncSeparate, PFNGLBLENDFUNCSEPARATEPROC)                           \
  X(BlendEquation, PFNGLBLENDEQUATIONPROC)                                   \
  X(DepthMask, PFNGLDEPTHMASKPROC)                                           \
  X(DepthFunc, PFNGLDEPTHFUNCPROC)                                           \
  X(ColorMask, PFNGLCOLORMASKPROC)                                           \
  X(PolygonOffset, PFNGLPOLYGONOFFSETPROC)                                   \
  X(FrontFace, PFNGLFRONTFACEPROC)                                           \
  X(PixelStorei, PFNGLPIXELSTOREIPROC)                                       \
  X(ReadPixels, PFNGLREADPIXELSPROC)                                         \
  X(Finish, PFNGLFINISHPROC)                                                 \
  X(GenTextures, PFNGLGENTEXTURESPROC)                                       \
  X(DeleteTextures, PFNGLDELETETEXTURESPROC)                                 \
  X(BindTexture, PFNGLBINDTEXTUREPROC)                                       \
  X(ActiveTexture, PFNGLACTIVETEXTUREPROC)                                   \
  X(TexImage2D, PFNGLTEXIMAGE2DPROC)                                         \
  X(TexSubImage2D, PFNGLTEXSUBIMAGE2DPROC)                                   \
  X(TexParameteri, PFNGLTEXPARAMETERIPROC)                                   \
  X(TexParameterfv, PFNGLTEXPARAMETERFVPROC)                                 \
  X(GenerateMipmap, PFNGLGENERATEMIPMAPPROC)                                 \
  X(GenBuffers, PFNGLGENBUFFERSPROC)                                         \
  X(DeleteBuffers, PFNGLDELETEBUFFERSPROC)                                   \
  X(BindBuffer, PFNGLBINDBUFFERPROC)                                         \
  X(BufferData, PFNGLBUFFERDATAPROC)                                         \
  X(GenVertexArrays, PFNGLGENVERTEXARRAYSPROC)                               \
  X(DeleteVertexArrays, PFNGLDELETEVERTEXARRAYSPROC)                         \
  X(BindVertexArray, PFNGLBINDVERTEXARRAYPROC)                               \
  X(EnableVertexAttribArray, PFNGLENABLEVERTEXATTRIBARRAYPROC)               \
  X(VertexAttribPointer, PFNGLVERTEXATTRIBPOINTERPROC)                       \
  X(VertexAttribDivisor, PFNGLVERTEXATTRIBDIVISORPROC)                       \
  X(BufferSubData, PFNGLBUFFERSUBDATAPROC)                                   \
  X(CreateShader, PFNGLCREATESHADERPROC)                                     \
  X(ShaderSource, PFNGLSHADERSOURCEPROC)                                     \
  X(CompileShader, PFNGLCOMPILESHADERPROC)                                   \
  X(GetShaderiv, PFNGLGETSHADERIVPROC)                                       \
  X(GetShaderInfoLog, PFNGLGETSHADERINFOLOGPROC)                             \
  X(DeleteShader, PFNGLDELETESHADERPROC)                                     \
  X(CreateProgram, PFNGLCREATEPROGRAMPROC)                                   \
  X(AttachShader, PFNGLATTACHSHADERPROC)                                     \
  X(BindAttribLocation, PFNGLBINDATTRIBLOCATIONPROC)                         \
  X(LinkProgram, PFNGLLINKPROGRAMPROC)                                       \
  X(GetProgramiv, PFNGLGETPROGRAMIVPROC)                                     \
  X(GetProgramInfoLog, PFNGLGETPROGRAMINFOLOGPROC)                           \
  X(DeleteProgram, PFNGLDELETEPROGRAMPROC)                                   \
  X(UseProgram, PFNGLUSEPROGRAMPROC)                                         \
  X(GetUniformLocation, PFNGLGETUNIFORMLOCATIONPROC)                         \
  X(Uniform1i, PFNGLUNIFORM1IPROC)                                           \
  X(Uniform1f, PFNGLUNIFORM1FPROC)                                           \
  X(Uniform2f, PFNGLUNIFORM2FPROC)                                           \
  X(Uniform3f, PFNGLUNIFORM3FPROC)                                           \
  X(Uniform4f, PFNGLUNIFORM4FPROC)                                           \
  X(UniformMatrix4fv, PFNGLUNIFORMMATRIX4FVPROC)                             \
  X(GenFramebuffers, PFNGLGENFRAMEBUFFERSPROC)                               \
  X(DeleteFramebuffers, PFNGLDELETEFRAMEBUFFERSPROC)                         \
  X(BindFramebuffer, PFNGLBINDFRAMEBUFFERPROC)                               \
  X(FramebufferTexture2D, PFNGLFRAMEBUFFERTEXTURE2DPROC)                     \
  X(FramebufferRenderbuffer, PFNGLFRAMEBUFFERRENDERBUFFERPROC)               \
  X(CheckFramebufferStatus, PFNGLCHECKFRAMEBUFFERSTATUSPROC)                 \
  X(GenRenderbuffers, PFNGLGENRENDERBUFFERSPROC)                             \
  X(DeleteRenderbuffers, PFNGLDELETERENDERBUFFERSPROC)                       \
  X(BindRenderbuffer, PFNGLBINDRENDERBUFFERPROC)                             \
  X(RenderbufferStorage, PFNGLRENDERBUFFERSTORAGEPROC)                       \
  X(BlitFramebuffer, PFNGLBLITFRAMEBUFFERPROC)                               \
  X(ReadBuffer, PFNGLREADBUFFERPROC)                                         \
  X(DrawBuffer, PFNGLDRAWBUFFERPROC)

// Holds borrowed function addresses, so there is nothing to free on destruction. On some platforms
// such addresses are valid only for the context they were fetched from, so a new context calls for
// another Load.
class GlApi {
 public:
  using Loader = void* (*)(const char* name);

  // Fetches every function through `loader`; false (logged, naming the first missing one) when
  // the context lacks any.
  bool Load(Loader loader);
  // Turns true only at the very end of Load, so a half-filled table reports false;
  // GlContext::Release uses it to decide whether there is anything to release.
  bool loaded() const { return loaded_; }
  // Logs any pending error with `where`; true when there was none.
  bool Check(const char* where);

// Turns X(Clear, PFNGLCLEARPROC) into a member Clear of that type set to null; the null start is
// what lets Check notice that GetError has not been loaded.
#define NZ_GL_MEMBER(name, type) type name = nullptr;
  NZ_GL_FUNCTIONS(NZ_GL_MEMBER)
#undef NZ_GL_MEMBER

  // Draw calls go through counting members, so a frame's cost can be measured.
  void DrawArrays(GLenum mode, GLint first, GLsizei count) {
    // Counts the call and not its size: 3 vertices or 3000 both add one.
    ++drawCalls_;
    drawArrays_(mode, first, count);
  }
  void DrawElements(GLenum mode, GLsizei count, GLenum type, const void* indices) {
    // In the core profile indices is a byte offset into the element buffer of the bound vertex
    // array, not a memory address, so null means the buffer's start.
    ++drawCalls_;
    drawElements_(mode, count, type, indices);
  }
  void DrawElementsInstanced(GLenum mode, GLsizei count, GLenum type, const void* indices, GLsizei instances) {
    // One instanced call adds one whatever the number of instances, so 500 copies of a mesh drawn
    // together count as 1 here and as 500 through DrawElements.
    ++drawCalls_;
    drawElementsInstanced_(mode, count, type, indices, instances);
  }
  // Draw calls issued since the context was created.
  long long drawCalls() const { return drawCalls_; }

 private:
  bool loaded_ = false;
  // Only ever grows, so the cost of one frame is the difference between a reading before and one
  // after it, for example 1240 - 1200 = 40 calls.
  long long drawCalls_ = 0;
  // Filled by Load after the macro list, under names with an underscore so that the public
  // counting members can carry the GL names.
  PFNGLDRAWARRAYSPROC drawArrays_ = nullptr;
  PFNGLDRAWELEMENTSPROC drawElements_ = nullptr;
  PFNGLDRAWELEMENTSINSTANCEDPROC drawElementsInstanced_ = nullptr;
};

}  // namespace engine
