#pragma once
// Export marks of the shared library pixoral.

#include <QtCore/qglobal.h>

#if defined(PIXORAL_LIBRARY)
#define PIXORAL_EXPORT Q_DECL_EXPORT
#else
#define PIXORAL_EXPORT Q_DECL_IMPORT
#endif
