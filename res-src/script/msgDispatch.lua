-- Foreground hook. The core calls resumeGame() each time the application comes back to the
-- foreground, after its own re-sync requests have been sent. Script screens that must refresh
-- themselves then register a listener:
--   msgDispatch.onResume(function() ... end)

msgDispatch = msgDispatch or { resumed = 0, listeners = {} }

function msgDispatch.onResume(listener)
  table.insert(msgDispatch.listeners, listener)
end

function resumeGame()
  msgDispatch.resumed = msgDispatch.resumed + 1
  for _, listener in ipairs(msgDispatch.listeners) do
    listener()
  end
end
