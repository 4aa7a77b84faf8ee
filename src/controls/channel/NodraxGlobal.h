#pragma once
// Export marks of the shared library nodrax.

#include <QtCore/qglobal.h>

#if defined(NODRAX_LIBRARY)
#define NODRAX_EXPORT Q_DECL_EXPORT
#else
#define NODRAX_EXPORT Q_DECL_IMPORT
#endif
