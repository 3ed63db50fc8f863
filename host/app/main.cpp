/*
 * The process exit status is whatever run returns.
 */
#include "run.h"

int main() { return korvandiste::app::run(); }
