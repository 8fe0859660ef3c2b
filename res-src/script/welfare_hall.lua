-- The welfare hall: the page the welfare screen shows. Two tabs over one board: the player's invite
-- code with its share, and the welfare passes held. Built on the running screen through the script
-- API when main() runs; it closes the screen's busy overlay once it stands.

local hall = {}

local function text(key)
  return DataManager:getString(key)
end

local function button(name, key, x, y)
  local b = Button:create("Gy124.png", "Gy125.png")
  b:setName(name)
  b:setTitleText(text(key))
  b:setPosition(x, y)
  return b
end

-- What each tab shows.
local function inviteText()
  local code = PlayerRecord:getYaoqingMa()
  if code == nil then
    return text("FL_5")
  end
  return string.format(text("FL_4"), code)
end

local function passesText()
  return string.format(text("FL_6"), PlayerRecord:getDaojuNum(6066) or 0)
end

function hall.build()
  -- Without the screens' script API (a state of the core alone) there is no page to build.
  if getRunningScene == nil then
    return
  end
  local scene = getRunningScene()
  if scene == nil then
    return
  end
  local layer = UILayer:create()
  layer:setName("welfare_hall")

  local board = ImageView:create("Gy116.png")
  board:setName("img_fuli_board")
  board:setPosition(320, 500)
  layer:addWidget(board)

  local title = LabelWidget:create(text("FL_1"), 30)
  title:setName("txt_fuli_title")
  title:setPosition(320, 720)
  layer:addWidget(title)

  local words = LabelWidget:create(inviteText(), 22)
  words:setName("txt_fuli")
  words:setPosition(320, 520)
  layer:addWidget(words)

  local share = button("btn_fuli_share", "FL_7", 320, 400)
  share:onRelease(function()
    shareInviteFriend()
  end)
  layer:addWidget(share)

  local invite = button("btn_fuli_invite", "FL_2", 200, 640)
  invite:onRelease(function()
    words:setText(inviteText())
    share:setVisible(true)
  end)
  layer:addWidget(invite)

  local passes = button("btn_fuli_passes", "FL_3", 440, 640)
  passes:onRelease(function()
    words:setText(passesText())
    share:setVisible(false)
  end)
  layer:addWidget(passes)

  -- Under the screen's top labels, so their buttons stay within reach.
  scene:addChild(layer, 1)
  LoadingLayer:close()
end

table.insert(welfare.pages, hall.build)
return hall
