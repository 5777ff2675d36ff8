#include "Lit"
