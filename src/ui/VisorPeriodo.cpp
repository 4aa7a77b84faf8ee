/*
 * Defines the virtual destructors of both interfaces outside their header.
 */
#include "VisorPeriodo.h"

PadreVisores::~PadreVisores() = default;
VisorPeriodo::~VisorPeriodo() = default;
