-- Frame clocks, set by the host's looper through the global Update and FixedUpdate.
Time = {
    deltaTime = 0,
    unscaledDeltaTime = 0,
    fixedDeltaTime = 0.02,
    time = 0,
    unscaledTime = 0,
    realtimeSinceStartup = 0,
    frameCount = 0,
    timeScale = 1,
}
