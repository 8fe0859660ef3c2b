-- Welfare screen entry. The welfare screen builds its background and top labels natively, then
-- requires this module and calls main() once per entry. The content pages register themselves in
-- welfare.pages (a list of functions, each building one page): the welfare hall (welfare_hall.lua)
-- ships with the game.

welfare = welfare or { entries = 0, pages = {} }

function main()
  welfare.entries = welfare.entries + 1
  for _, build in ipairs(welfare.pages) do
    build()
  end
end

require "welfare_hall"
