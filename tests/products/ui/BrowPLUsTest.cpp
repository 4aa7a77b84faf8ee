#include <gtest/gtest.h>
TEST(Nada, Nada) {}
