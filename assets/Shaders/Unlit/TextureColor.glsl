#include "Unlit"
