// The empty Qt Quick window of bench_memory as a program of its own, linked to Qt alone: what
// a Qt Quick window costs before any library of ours (or mpv's) is loaded.

#include "memory_at_rest.h"

int main(int argc, char **argv)
{
    return showEmptyWindow(argc, argv);
}
