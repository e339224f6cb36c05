/*
 * Runs the program with the default log directory and returns its exit code.
 */
#include "app/startup.h"

int main(int argc, char** argv)
{
    return Orvik::runApplication(argc, argv, Orvik::defaultLogDirectory());
}
