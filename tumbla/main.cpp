// The program entry of Tumbla.
#include "tumbla.h"

int main(int argc, char** argv) {
    return TumblaMain(argc, argv);
}
