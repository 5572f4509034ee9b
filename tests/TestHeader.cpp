// A program of no tests: it precompiles GoogleTest's header with the test
// programs' flags, for every test program to reuse (cmake/ZefraTesting.cmake).
