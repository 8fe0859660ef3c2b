-- Reply hand-off. The core calls onNetResponse(id, data, bytes) after it has handled every server
-- reply, known or not: id is the reply identifier, data the typed reply's bytes as a string (cut at
-- the first zero byte), bytes the same bytes whole, as numbers 0-255 in a table indexed from 1.
--
-- Script screens read the most recent reply here, or ask to be told of one identifier:
--   netResponse.on(1612, function(id, data, bytes) ... end)   -- nil removes the handler

netResponse = netResponse or { lastId = nil, lastSize = 0, count = 0, handlers = {} }

function netResponse.on(id, handler)
  netResponse.handlers[id] = handler
end

function onNetResponse(id, data, bytes)
  netResponse.lastId = id
  netResponse.lastSize = #bytes
  netResponse.count = netResponse.count + 1
  local handler = netResponse.handlers[id]
  if handler then handler(id, data, bytes) end
end
