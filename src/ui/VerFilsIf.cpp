/*
 * Gives the interface's virtual destructor its one out-of-line definition.
 */
#include "VerFilsIf.h"

VerFilsIf::~VerFilsIf() = default;
