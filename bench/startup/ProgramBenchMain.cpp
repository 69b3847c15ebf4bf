#include <QCoreApplication>
#include <benchmark/benchmark.h>

// The benchmarks that run the program's executable need no window of their own.
int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
