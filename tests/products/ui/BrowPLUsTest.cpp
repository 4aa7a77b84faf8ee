TEST(Nada, Nada) {}
