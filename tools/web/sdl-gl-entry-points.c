/* SDL2's GL lookup by name for the web build. Its GLES2 renderer is built to link the GL
   functions it calls (-D__SDL_NOGETPROCADDR__), so SDL itself asks for only these few; the
   build sends its eglGetProcAddress here (-DeglGetProcAddress=PdSdlGlEntryPoint). Emscripten's
   own lookup holds every GL function, and so links the code of each one into the download. */
#include <EGL/egl.h>
#include <GLES2/gl2.h>
#include <string.h>

typedef __eglMustCastToProperFunctionPointerType Proc;

static const struct {
    const char* name;
    Proc proc;
} entryPoints[] = {
    {"glGetString", (Proc)glGetString},
    {"glGetIntegerv", (Proc)glGetIntegerv},
    {"glGetError", (Proc)glGetError},
    {"glBindFramebuffer", (Proc)glBindFramebuffer},
    {"glGetFramebufferAttachmentParameteriv", (Proc)glGetFramebufferAttachmentParameteriv},
};

Proc PdSdlGlEntryPoint(const char* name) {
    for (size_t i = 0; i < sizeof entryPoints / sizeof entryPoints[0]; ++i)
        if (strcmp(entryPoints[i].name, name) == 0) return entryPoints[i].proc;
    return NULL;
}
