// velmoraviewer: the output viewer program.

#include "viewer/window/viewer_main.h"

int main(int argc, char** argv) { return velmora::viewer::ViewerMain(argc, argv); }
