#ifndef ZCPUCORES_H
#define ZCPUCORES_H

// How many physical cores this process may run on: the processors of its affinity mask,
// hardware threads of one core counted once, and no more than a cgroup CPU quota allows.
// std::thread::hardware_concurrency and QThread::idealThreadCount count every processor of
// the machine, whatever the mask. At least 1.
class ZCpuCores
{
public:
    static int available();
};

#endif
