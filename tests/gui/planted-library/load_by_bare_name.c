/* Loads a library by its bare name, as the plug-in loaded the common controls before: from the
   program's own folder first. Exit code 0 when it loaded. The planted-library test runs it first
   to show that a stand-in there would be taken, so that its main run proves something. */
#include <windows.h>

int main(int argc, char** argv) {
  if (argc < 2) return 2;
  return LoadLibraryA(argv[1]) != NULL ? 0 : 1;
}
