// What the leak checker leaves out for the window's tests: the caches the
// font and drawing libraries keep for the life of the process, and what the
// display libraries and the GL driver SDL loads keep until the process ends.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libfontconfig.so\n"
         "leak:libpango-1.0.so\n"
         "leak:libpangoft2-1.0.so\n"
         "leak:libpangocairo-1.0.so\n"
         "leak:libcairo.so\n"
         "leak:libglib-2.0.so\n"
         "leak:libgobject-2.0.so\n"
         "leak:libharfbuzz.so\n"
         "leak:libSDL2\n"
         "leak:libX11.so\n"
         "leak:libdbus-1.so\n"
         "leak:libGLX_mesa.so\n"
         "leak:_dri.so\n"
         "leak:libgallium\n";
}
