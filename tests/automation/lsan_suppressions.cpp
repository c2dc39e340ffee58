// The font libraries keep caches for the life of the process, which the
// leak checker reports as leaks when a screenshot has been rendered.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libfontconfig\nleak:libpango\nleak:libcairo\nleak:libharfbuzz\nleak:libglib\n";
}
