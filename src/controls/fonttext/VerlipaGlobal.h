#pragma once
// Export marks of the shared library verlipa.

#include <QtCore/qglobal.h>

#if defined(VERLIPA_LIBRARY)
#define VERLIPA_EXPORT Q_DECL_EXPORT
#else
#define VERLIPA_EXPORT Q_DECL_IMPORT
#endif
