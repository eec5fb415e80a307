// The program entry of Quadrel.
#include "quadrel.h"

int main(int argc, char** argv) {
    return QuadrelMain(argc, argv);
}
